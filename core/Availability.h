// Whether the host's RAM generator can build the core's internal RAM block,
// and what OK and "Check Configuration" make of the configuration's result
// code (ZerulkanExtPage::CheckConfiguration).
#pragma once

#include <string>

// Result codes of ZerulkanExtPage::CheckConfiguration.
enum ConfigurationResult {
    ConfigurationValid = 0,
    ConfigurationRuleFailed = 1,
    ConfigurationUnavailable = 2,
    // The internal RAM block could not be checked: no host is connected
    // (the test host runs no generator), or the host did not answer.
    ConfigurationNoHost = 3,
    ConfigurationHostSilent = 4,
    // The host answered the RAM generator's request with a SOAP Fault.
    ConfigurationHostFault = 5,
    // The RAM generator answered with a warning or an error, or reported
    // success without writing its module: as a Generator run takes it.
    ConfigurationGeneratorRefused = 6,
    // The host answered the request with a reply that does not read as its
    // answer (garbled, or without the status it returns).
    ConfigurationHostNotUnderstood = 7,
};

// Writes the check-mode RAM-generator request for the page values, has the
// host run its generator on it and gives ConfigurationValid when the
// generator wrote the trial module "drc/hvkram.v" under the output folder
// during this check, ConfigurationHostFault when the host answered with a
// Fault, ConfigurationHostNotUnderstood when its reply did not read as the
// answer, ConfigurationHostSilent when the exchange failed otherwise,
// ConfigurationGeneratorRefused when the generator answered with a warning
// or an error or wrote no module after all, and ConfigurationUnavailable
// when the module could not be checked for.
int CheckWidthDepthAvailable();

// The main frame's close callback, asked by OK: a valid configuration is
// pushed to the host and the window closes once every value reached it (a
// box names what the host refused, or that it did not answer, and the window
// stays); otherwise the user is asked whether to discard the settings and
// close (true) or keep editing (false).
bool ConfirmClose();
