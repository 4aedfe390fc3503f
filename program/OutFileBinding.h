// Binds the output-file layer to the command-line store and the folder creation.
#pragma once

void InstallOutFileBinding();
