#pragma once
// Numbers for everything persisted: dot decimal separator, no grouping, the
// same on every machine whatever its locale.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Shortest text that reads back to the same value: 1 -> "1", 0.5f -> "0.5".
std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatNumber(long long value);
inline std::string FormatNumber(int value) { return FormatNumber(static_cast<long long>(value)); }

// Whole text must be a number; surrounding spaces and a leading '+' are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
