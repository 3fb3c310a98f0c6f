#pragma once
// The exit codes of the device commands, shared by every command that talks to a
// controller, and the help text that lists them.

#include "link/sequences.h"

namespace zel::cli {

enum Exit {
    ExitOk = 0,
    ExitDifferent = 1,
    ExitLink = 2,
    ExitUnsupported = 3,
    ExitPassword = 4,
    ExitHardware = 5,
    ExitInvalidConfiguration = 6,
    ExitFile = 7,
    ExitBadValue = 8,  // a text value or key a field does not accept (the text commands)
    ExitNoUnitRow = 9, // provision: the controller's IMEI has no row in the units file
    ExitRegistry = 10, // units, history, checkout, site: the registry cannot answer
    ExitUsage = 64,
};

#define ZEL_LINK_EXIT_CODE_LINES                                                                          \
    "  0  success\n"                                                                                      \
    "  1  the controller's configuration differs from FILE (compare)\n"                                   \
    "  2  link failure: the port cannot be opened, no or no correct reply, transfer\n"                    \
    "     error, or the read-back differs from what was written\n"                                        \
    "  3  the controller is not a ZEL470 or runs an unsupported firmware version\n"                       \
    "  4  the controller refused the password\n"                                                          \
    "  5  the configuration cannot be written to this hardware version (PatrolBeacon)\n"                  \
    "  6  the controller holds no valid configuration (read; FILE is not written)\n"                      \
    "  7  FILE (or the --trace file) cannot be read or written\n"

#define ZEL_EXIT_CODES "Exit codes:\n" ZEL_LINK_EXIT_CODE_LINES "  64 bad arguments\n"

inline int exitFor(SequenceOutcome outcome)
{
    switch (outcome) {
    case SequenceOutcome::Completed: return ExitOk;
    case SequenceOutcome::Different: return ExitDifferent;
    case SequenceOutcome::NotIdentified:
    case SequenceOutcome::LinkFailed: return ExitLink;
    case SequenceOutcome::UnsupportedModel:
    case SequenceOutcome::UnsupportedVersion: return ExitUnsupported;
    case SequenceOutcome::PasswordRefused: return ExitPassword;
    case SequenceOutcome::HardwareRefused: return ExitHardware;
    case SequenceOutcome::InvalidConfiguration: return ExitInvalidConfiguration;
    }
    return ExitLink;
}

inline int exitFor(const SequenceResult& r)
{
    return exitFor(r.outcome);
}

} // namespace zel::cli
