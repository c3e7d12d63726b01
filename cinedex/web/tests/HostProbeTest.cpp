// The availability probe: which addresses count as answering, and that a
// stop request ends every wait.

#include "HostProbe.h"
#include "SilentPort.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const std::atomic<bool> kGoOn{false};

TEST(HostProbeTest, TcpCountsAnAcceptedAndARefusedConnectionAsAnAnswer) {
  TestHttpServer server;
  EXPECT_TRUE(ProbeHost("127.0.0.1", ProbeMethod::TcpConnect, 2000, kGoOn, server.Port()));
  // A refusal comes from the host itself: it is there.
  EXPECT_TRUE(ProbeHost("127.0.0.1", ProbeMethod::TcpConnect, 2000, kGoOn, TestHttpServer::ClosedPort()));
}

TEST(HostProbeTest, AddressesThatCannotAnswer) {
  for (ProbeMethod method : {ProbeMethod::TcpConnect, ProbeMethod::IcmpEcho}) {
    // 0.0.0.0 stands for a name that did not resolve; Linux would deliver it locally.
    EXPECT_FALSE(ProbeHost(kUnresolvedAddress, method, 500, kGoOn, TestHttpServer::ClosedPort()));
    EXPECT_FALSE(ProbeHost("not an address", method, 500, kGoOn));
    EXPECT_FALSE(ProbeHost("", method, 500, kGoOn));
  }
  SilentPort silent;
  EXPECT_FALSE(ProbeHost("127.0.0.1", ProbeMethod::TcpConnect, 300, kGoOn, silent.Port()));
}

TEST(HostProbeTest, EchoReachesLoopbackWhereTheSystemAllowsEchoSockets) {
  if (AvailableProbeMethod() != ProbeMethod::IcmpEcho)
    GTEST_SKIP() << "net.ipv4.ping_group_range forbids ICMP datagram sockets here";
  EXPECT_TRUE(ProbeHost("127.0.0.1", ProbeMethod::IcmpEcho, 2000, kGoOn));
  // TEST-NET-3 is reserved for documentation: no echo ever comes back from it.
  EXPECT_FALSE(ProbeHost("203.0.113.1", ProbeMethod::IcmpEcho, 300, kGoOn));
}

// The time-out is far longer than any test run may take: only the stop flag
// can end this probe in time.
TEST(HostProbeTest, StopEndsAProbeThatWaitsOnASilentAddress) {
  std::atomic<bool> stop{false};
  std::thread stopper([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
  });
  SilentPort silent;
  EXPECT_FALSE(ProbeHost("127.0.0.1", ProbeMethod::TcpConnect, 24 * 3600 * 1000, stop, silent.Port()));
  stopper.join();
}

TEST(HostProbeTest, ResolvesNamesAndGivesUpWhenTold) {
  EXPECT_EQ(ResolveIPv4("localhost", 5000, kGoOn), "127.0.0.1");
  EXPECT_EQ(ResolveIPv4("127.0.0.1", 5000, kGoOn), "127.0.0.1");
  EXPECT_EQ(ResolveIPv4("", 5000, kGoOn), kUnresolvedAddress);
  const std::atomic<bool> stopped{true};
  EXPECT_EQ(ResolveIPv4("localhost", 24 * 3600 * 1000, stopped), kUnresolvedAddress);
}

}  // namespace
