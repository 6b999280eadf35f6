#pragma once

namespace zumi::LibraryMessages {

/// ALSA and OpenAL write to standard error, several lines for each sound card they fail to open. From the first call
/// on, they write to the log at debug level instead, and the mixer's own warning is all that a user reads. Called
/// before anything else of OpenAL's. Both belong to the thread that opens the mixer.
void Catch();
/// Logs what OpenAL has written since the last call.
void Pass();

}  // namespace zumi::LibraryMessages
