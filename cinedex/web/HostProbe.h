#pragma once
// Whether a film site answers: its name resolved once, then one ICMP echo per
// probe (a datagram echo socket, or a raw socket where the process may open
// one), or a TCP connection to its https port where the system allows neither
// (net.ipv4.ping_group_range). Every wait watches a stop flag, so a probe ends
// within a fraction of a second when told.

#include <atomic>
#include <memory>
#include <string>

enum class ProbeMethod { IcmpEcho, TcpConnect };

// The kind of probe this process may send: an ICMP echo when the system
// allows an echo socket, else a TCP connection.
ProbeMethod AvailableProbeMethod();

inline constexpr const char* kUnresolvedAddress = "0.0.0.0";

// The host's first IPv4 address in dotted text, or "0.0.0.0" when it does not
// resolve. The system resolver may hang for long without a network: it runs
// on a thread of its own, and this returns "0.0.0.0" at once when `stop` is
// set or after timeoutMs.
std::string ResolveIPv4(const std::string& host, int timeoutMs, const std::atomic<bool>& stop);

// True when the address answered within timeoutMs: an echo reply, or for TCP
// an accepted or refused connection (a refusal comes from the host itself).
// "0.0.0.0" never answers: Linux would deliver it to this machine.
bool ProbeHost(const std::string& address, ProbeMethod method, int timeoutMs, const std::atomic<bool>& stop,
               int tcpPort = 443);
