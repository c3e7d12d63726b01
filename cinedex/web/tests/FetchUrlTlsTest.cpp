/*
 * Checks that FetchUrl, given a TLS server whose certificate the client does not trust, fails with
 * the invalid-CA code and a readable message, and leaves the existing target file as it was.
 */
#include <gtest/gtest.h>

#include "FetchTestSupport.h"
#include "FetchUrl.h"
#include "TestTlsServer.h"

namespace {

TEST(FetchUrlTls, UntrustedCertificateFailsWithAClearText) {
  // Issued for the very address the client asks for, so only the trust check can fail.
  TestTlsServer server("127.0.0.1");
  ScratchDir dir;
  const std::string target = dir.Path("cover.jpg");
  WriteFile(target, "old picture");
  TDownloadProgress progress;
  EXPECT_FALSE(FetchUrl(server.Url("/cover.jpg"), target, nullptr, false, nullptr, &progress));
  EXPECT_EQ(progress.ResultCode, -WEB_ERROR_INVALID_CA);
  EXPECT_EQ(progress.ErrorText.rfind(WebErrorText(WEB_ERROR_INVALID_CA), 0), 0u) << progress.ErrorText;
  EXPECT_NE(progress.ErrorText.find("certificate"), std::string::npos);
  EXPECT_EQ(progress.StatusCode, 0);
  // The server sees no completed handshake, and the status stays 0 because no HTTP reply ever
  // came.
  EXPECT_EQ(server.Handshakes(), 0);
  EXPECT_EQ(ReadFile(target), "old picture");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"cover.jpg"});
}

}  // namespace
