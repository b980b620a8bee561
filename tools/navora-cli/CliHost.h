#pragma once
// The host side of the command-line tool: the host methods the core calls, answered in
// process. The family name names the log tag and the puzzle directories; toasts go to
// stderr; the device is a phone in portrait.
#include <string>

#include "engine/platform/JavaBridge.h"

class CliHost {
public:
    explicit CliHost(std::string familyName);
    ~CliHost();
    CliHost(const CliHost&) = delete;
    CliHost& operator=(const CliHost&) = delete;

    const std::string& getFamilyName() const { return familyName_; }

private:
    void registerMethods();

    std::string familyName_;
    eng::ScopedInProcessHost host_;
};
