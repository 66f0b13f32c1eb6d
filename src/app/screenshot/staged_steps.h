#pragma once

#include <QString>

namespace terminal::display {
class Element;
}
namespace terminal::shell {
class Terminal;
}

namespace terminal::app {

struct StagedPlatform;

// Steps shared by the staged states: what an agent does, one gesture at a time.

// An element of the current screen by path; a missing one aborts with its path.
display::Element &at(shell::Terminal &terminal, const QString &path);
// An element anywhere under the current screen, by name.
display::Element &named(shell::Terminal &terminal, const QString &name);

// Answers every request that has a canned reply, and what those replies set off.
void settle(StagedPlatform &platform);
// Lets `ms` of staged time pass, answering requests as they go out.
void pass(StagedPlatform &platform, qint64 ms);

// The login form filled in, and the lobby after signing in.
void loginForm(shell::Terminal &terminal, StagedPlatform &platform);
void lobby(shell::Terminal &terminal, StagedPlatform &platform);

}  // namespace terminal::app
