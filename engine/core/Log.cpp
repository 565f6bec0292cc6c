/*
 * Prints each message to stderr unless quiet, and passes it to listeners on the main thread. Write
 * delivers at once when called there; from other threads it queues the message until
 * DeliverPending runs. Both paths end in Deliver, and the shared LogState holds the listeners, the
 * queue and the main thread's id.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  std::vector<LogMessage> pending;  // from other threads
  // Starts as whichever thread first calls State(), until SetMainThread replaces it.
  std::thread::id mainThread = std::this_thread::get_id();
  int nextId = 1;
  bool quiet = false;
};

LogState& State() {
  // Built on first use, so logging also works while other files initialise their statics.
  static LogState state;
  return state;
}

const char* Label(LogType t) {
  switch (t) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Exception: return "exception";
    default: return "log";
  }
}

void Deliver(const LogMessage& m) {
  // Copy so that a listener may subscribe or unsubscribe while called.
  std::vector<std::pair<int, Log::Listener>> listeners;
  {
    // Held only for the copy. std::mutex is not recursive, so calling a listener under it would
    // deadlock as soon as that listener subscribed.
    std::lock_guard lock(State().mutex);
    listeners = State().listeners;
  }
  for (auto& [id, l] : listeners) l(m);
}

}  // namespace

void Log::Info(std::string message) { Write(LogType::Log, std::move(message)); }
void Log::Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
void Log::Error(std::string message) { Write(LogType::Error, std::move(message)); }
void Log::Assert(std::string message) { Write(LogType::Assert, std::move(message)); }
void Log::Exception(std::string message, std::string stackTrace) {
  Write(LogType::Exception, std::move(message), std::move(stackTrace));
}

void Log::Write(LogType type, std::string message, std::string stackTrace) {
  LogState& s = State();
  if (!s.quiet) std::fprintf(stderr, "[%s] %s\n", Label(type), message.c_str());
  LogMessage m{std::move(message), std::move(stackTrace), type};
  if (std::this_thread::get_id() == s.mainThread) {
    Deliver(m);
  } else {
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(m));
  }
}

int Log::Subscribe(Listener listener) {
  std::lock_guard lock(State().mutex);
  State().listeners.emplace_back(State().nextId, std::move(listener));
  return State().nextId++;
}

void Log::Unsubscribe(int id) {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().listeners, [id](auto& p) { return p.first == id; });
}

void Log::DeliverPending() {
  std::vector<LogMessage> pending;
  {
    std::lock_guard lock(State().mutex);
    // The swap empties the queue in one step, so messages queued during delivery wait for the next
    // call.
    pending.swap(State().pending);
  }
  for (const auto& m : pending) Deliver(m);
}

void Log::SetMainThread() { State().mainThread = std::this_thread::get_id(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace engine
