// The device's settings and flags, in one owner-only file in the player's folder. Changes reach the disk on `Flush`,
// when the game is paused and when it ends; never over a file that is there but could not be read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mv::KeyValueStore {

// Where it is kept, whether it exists yet or not.
std::filesystem::path FilePath();

bool Has(std::string_view key);
// A value of another kind reads as absent.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Remove(std::string_view key);
void Clear();
void Flush();
// Whether the last flush, if any, wrote every change. A file that could not be read is not written over, and counts.
bool IsWritten();
// Drops what is in memory and reads the file again. A corrupt one is reported and set aside.
void Reload();

}  // namespace mv::KeyValueStore
