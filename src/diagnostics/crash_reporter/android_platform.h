#pragma once

#include <string>

// The reporter's calls to the host's plug-in. None throws: a failure becomes an ordinary log line, which
// is never reported in its turn. Reports made off the main thread are dropped with such a line.
namespace Diagnostics::AndroidPlatform {

void Init(const std::string& appId);
void ShowLog();
void SetDomainName(const std::string& domainName);

void ReportCustomInfo(const std::string& key, const std::string& value, const std::string& name);
void ReportCustomError(const std::string& name, const std::string& reason, const std::string& stack,
                       bool isLua);
void SendLogcatMessage(const std::string& name, const std::string& reason, const std::string& stack);
void SetAccountConfig(const std::string& accountId);

}  // namespace Diagnostics::AndroidPlatform
