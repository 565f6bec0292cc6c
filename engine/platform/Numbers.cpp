/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. Parsing trims the text first and then insists that nothing is left over.
 */
#include "engine/platform/Numbers.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class T>
std::string Format(T value) {
  // Ample room: a long long needs at most 20 characters and the shortest form of a double at most
  // 24.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars does not accept a leading '+', so it is dropped here. "+-5" keeps its plus and
  // therefore fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a failure, so "12px" gives nullopt, as does a value out of range for T.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars accepts "inf" and "nan", which are refused here.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatNumber(float value) { return Format(value); }
std::string FormatNumber(double value) { return Format(value); }
std::string FormatNumber(long long value) { return Format(value); }

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace engine
