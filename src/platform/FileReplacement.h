#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Who may read a file once it is in place.
enum class FileAccess {
  Owner,  // settings: the player's own
  Usual,  // what any new file of the user's gets (the umask's say)
};

// Puts `text` in `target`'s place in one step: written to a fresh file
// beside it, made exclusively under a name nobody can guess (so nothing
// planted beside the target is opened, followed or emptied), synced and
// renamed over it. A reader sees the old file or the new one, whole. Empty
// when done; else why not, with nothing left behind.
std::string ReplaceFileWith(const std::filesystem::path& target, std::string_view text, FileAccess access);

// Whether a fresh file can be made beside `target`: one is made and removed
// again. Empty when it can; else why not.
std::string TryFreshFileBeside(const std::filesystem::path& target);

// Whether `name` is one that ReplaceFileWith gives the files it writes
// beside `target` (".name." and six letters or digits).
bool IsTemporaryNameFor(const std::string& name, const std::filesystem::path& target);

// The folder a file is in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// An errno in words.
std::string Reason(int error);

}  // namespace platform
