// Whether the host's RAM generator can build the core's internal RAM block,
// and what OK and "Check Configuration" make of the configuration's result
// code (ZerulkanExtPage::CheckConfiguration).
#pragma once

// Result codes of ZerulkanExtPage::CheckConfiguration.
enum ConfigurationResult {
    ConfigurationValid = 0,
    ConfigurationRuleFailed = 1,
    ConfigurationUnavailable = 2,
    // The internal RAM block could not be checked: no host is connected
    // (the test host runs no generator), or the host did not answer.
    ConfigurationNoHost = 3,
    ConfigurationHostSilent = 4,
};

// Writes the check-mode RAM-generator request for the page values, has the
// host run its generator on it and gives ConfigurationValid when the
// generator wrote the trial module "drc/hvkram.v" under the output folder
// during this check, ConfigurationHostSilent when the exchange with the
// host failed, and ConfigurationUnavailable otherwise.
int CheckWidthDepthAvailable();

// The main frame's close callback, asked by OK: a valid configuration is
// pushed to the host and the window closes once every value reached it (a
// box names what the host refused, or that it did not answer, and the window
// stays); otherwise the user is asked whether to discard the settings and
// close (true) or keep editing (false).
bool ConfirmClose();
