#pragma once

#include "shell/screen.h"

namespace terminal::triple {

// Screen 9. The Triple board and draw come in a later release; until then
// the screen says so and leads back to the lobby.
class TripleScreen : public shell::Screen {
    Q_OBJECT

public:
    explicit TripleScreen(shell::Terminal &terminal);
    void setUp() override;
};

// The Triple screen and its lobby entry, which shows the screen at once.
void registerTriple(shell::Terminal &terminal);

}  // namespace terminal::triple
