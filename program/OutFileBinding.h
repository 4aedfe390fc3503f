// Binds the output-file layer to the program's options and the folder creation.
#pragma once

void InstallOutFileBinding();
