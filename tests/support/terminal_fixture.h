#pragma once

#include "platform/display/element.h"
#include "platform/doubles/manual_clock.h"
#include "platform/doubles/memory_journal.h"
#include "platform/doubles/memory_records.h"
#include "platform/doubles/memory_secrets.h"
#include "platform/doubles/recording_device.h"
#include "platform/doubles/recording_http.h"
#include "platform/doubles/scripted_random.h"
#include "platform/doubles/scripted_socket.h"
#include "platform/doubles/sound_log.h"
#include "shell/screen.h"
#include "shell/terminal.h"

#include <gtest/gtest.h>

#include <memory>

namespace terminal::testing {

// A screen with an empty element tree, standing in for screens a test does
// not exercise.
class PlaceholderScreen : public shell::Screen {
public:
    PlaceholderScreen(shell::Terminal &terminal, shell::ScreenId id);
    void setUp() override { ++setUps; }
    inline static int setUps = 0;
};

// A whole terminal on test doubles: manual clock, scripted HTTP, a cue log,
// in-memory records and secrets. Every screen starts as a placeholder; a test
// registers the real screens it drives.
class TerminalFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::Platform platform();
    shell::Terminal &terminal() { return *terminal_; }
    shell::Session &session() { return terminal_->session(); }
    display::Element &root() { return terminal_->screen()->root(); }
    // The element at `path` on the current screen; fails the test if missing.
    display::Element &el(const QString &path);
    // Runs queued events (deferred deletes, zero-time single shots).
    void processEvents();

    platform::ManualClock clock;
    platform::RecordingHttp http;
    platform::SoundLog sound;
    platform::ScriptedRandom random;
    platform::MemoryRecords records;
    platform::MemorySecrets secrets;
    platform::RecordingDevice device;
    platform::ScriptedSocketFactory sockets;
    platform::MemoryJournal journal;
    // No printer unless a test sets one before SetUp().
    platform::Printer *printer = nullptr;
    std::unique_ptr<shell::Terminal> terminal_;
};

}  // namespace terminal::testing
