#pragma once

#include "platform/doubles/fixed_sequence_random.h"
#include "platform/doubles/manual_clock.h"
#include "platform/doubles/memory_journal.h"
#include "platform/doubles/memory_records.h"
#include "platform/doubles/memory_secrets.h"
#include "platform/doubles/recording_device.h"
#include "platform/doubles/recording_http.h"
#include "platform/doubles/recording_printer.h"
#include "platform/doubles/scripted_socket.h"
#include "platform/doubles/sound_log.h"
#include "platform/platform.h"

namespace terminal::app {

// The terminal's ports for rendering screens in a chosen state, headless:
// requests answered from canned replies by verb, no key store, every print
// job printed at once, the Triple game server played by the staging.
struct StagedPlatform {
    StagedPlatform();

    platform::ManualClock clock{QDateTime(QDate(2026, 12, 22), QTime(13, 3, 20))};
    platform::RecordingHttp http;
    platform::SoundLog sound;
    platform::MemoryRecords records;
    platform::MemorySecrets secrets;
    platform::RecordingDevice device;
    platform::FixedSequenceRandom random;
    platform::MemoryJournal journal;
    platform::RecordingPrinter printer;
    platform::ScriptedSocketFactory sockets;

    platform::Platform ports();
};

}  // namespace terminal::app
