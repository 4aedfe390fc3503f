// Whether the host's RAM generator can build the core's internal RAM block,
// and what OK and "Check Configuration" make of the configuration's result
// code (ZerulkanExtPage::CheckConfiguration).
#pragma once

// Result codes of ZerulkanExtPage::CheckConfiguration.
enum ConfigurationResult {
    ConfigurationValid = 0,
    ConfigurationRuleFailed = 1,
    ConfigurationUnavailable = 2,
};

// Writes the check-mode RAM-generator request for the page values, has the
// host run its generator on it and passes when the generator wrote the trial
// module "drc/hvkram.v" under the output folder during this check.
bool CheckWidthDepthAvailable();

// The main frame's close callback, asked by OK: a valid configuration is
// pushed to the host and the window closes; otherwise the user is asked
// whether to discard the settings and close (true) or keep editing (false).
bool ConfirmClose();
