#pragma once
// Handing a web address to the desktop's opener.
#include <string>

namespace sdl {

// Asks the desktop to open the address in its browser and returns at once; the outcome is not
// reported. On Linux and other Unix desktops xdg-open gets the address as its one argument, no
// shell in between, and whatever it prints goes nowhere; elsewhere SDL asks the system's shell.
void openInBrowser(const std::string& address);

// Collects the openers that have ended; the event loop calls it every round.
void reapOpeners();

}  // namespace sdl
