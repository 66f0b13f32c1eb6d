#pragma once

#include "app/check/check_line.h"

namespace terminal::app {

// The installed kiosk's data folder, journal and key store belong to its own
// user and its own session bus. Run as root, or as that user outside its
// session, those checks run in a child as that user, inside a session bus
// with its keyring unlocked as the kiosk session does it: root never opens
// the kiosk's journal (it would leave files the kiosk cannot write).
bool runsKioskSideApart();

// Runs `tavrel-check --kiosk-side` so and returns its lines.
CheckLines checkKioskSideApart(int timeoutMs);

}  // namespace terminal::app
