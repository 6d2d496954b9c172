#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fm {

/// A self-signed TLS certificate and its key, made when asked (no file ships with the tests):
/// what a loopback HTTPS server presents and what a client told to trust it reads.
struct TestCertificate {
  /// PEM texts.
  std::string certificate;
  std::string key;

  /// Valid from an hour ago for a day, for these DNS names and IP addresses.
  static TestCertificate Make(const std::vector<std::string>& dns_names, const std::vector<std::string>& ip_addresses);
  /// For 127.0.0.1 and localhost.
  static TestCertificate Loopback() { return Make({"localhost"}, {"127.0.0.1"}); }

  /// Writes the certificate alone, as a CA file for a client.
  void WriteCertificate(const std::filesystem::path& file) const;
};

}  // namespace fm
