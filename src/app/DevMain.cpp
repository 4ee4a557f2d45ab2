/*
 * Hands the command line to RunDevLauncher and returns its exit code.
 */
#include "app/launcher/Launcher.h"

int main(int argc, char** argv) { return dustline::RunDevLauncher(argc, argv); }
