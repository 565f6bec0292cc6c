#pragma once
// Log with levels to stderr, plus a log-message event delivered on the main
// thread for every message of the game or the engine.
#include <functional>
#include <string>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
  std::string message;
  std::string stackTrace;  // empty when none
  LogType type = LogType::Log;
};

class Log {
 public:
  static void Info(std::string message);
  static void Warning(std::string message);
  static void Error(std::string message);
  static void Assert(std::string message);
  static void Exception(std::string message, std::string stackTrace = {});
  static void Write(LogType type, std::string message, std::string stackTrace = {});

  using Listener = std::function<void(const LogMessage&)>;
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);
  // Delivers messages logged from other threads (main thread, once a frame).
  static void DeliverPending();
  // Marks the calling thread as the main thread (done by the app at start).
  static void SetMainThread();
  // Silences stderr (tests that provoke errors on purpose still see the event).
  static void SetQuiet(bool quiet);
};

}  // namespace engine
