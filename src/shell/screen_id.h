#pragma once

namespace terminal::shell {

// The numbers every completion compares against.
enum class ScreenId { None = 0, Login = 1, Lobby = 2, Triple = 9, Fortune = 10, Joker = 11 };

}  // namespace terminal::shell
