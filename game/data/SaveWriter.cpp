/*
 * Feeds one writer thread through two structures guarded by m_mutex: m_order lists each waiting
 * name once, m_waiting holds its newest bytes. HandOver fills both and wakes Run, which takes one
 * version at a time, writes it with the lock released and files the outcome for TakeOutcomes.
 */
#include "game/data/SaveWriter.h"

#include <utility>

namespace game {

SaveWriter::SaveWriter(WriteFunction write) : m_write(std::move(write)), m_thread([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void SaveWriter::HandOver(const std::string& name, std::filesystem::path path, std::string bytes) {
  {
    std::lock_guard lock(m_mutex);
    // Handing over A, B and A again leaves the order A, B, with the second bytes for A.
    auto [waiting, added] = m_waiting.try_emplace(name);
    waiting->second = {std::move(path), std::move(bytes)};
    if (added) m_order.push_back(name);  // a newer version keeps the older one's place in line
  }
  m_wake.notify_one();
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes(bool& more) {
  std::lock_guard lock(m_mutex);
  more = m_writing || !m_order.empty();
  return std::exchange(m_outcomes, {});
}

void SaveWriter::Wait() {
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return !m_writing && m_order.empty(); });
}

void SaveWriter::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || !m_order.empty(); });
    if (m_order.empty()) return;  // asked to stop, and nothing is left to write
    Outcome outcome;
    outcome.name = std::move(m_order.front());
    m_order.pop_front();
    const Version version = std::move(m_waiting.extract(outcome.name).mapped());
    // Set under the same lock that removed the name; otherwise Wait could see an empty queue while
    // this version is still unwritten.
    m_writing = true;
    lock.unlock();
    outcome.ok = m_write(version.path, version.bytes, outcome.error);
    lock.lock();
    m_writing = false;
    m_outcomes.push_back(std::move(outcome));
    m_done.notify_all();
  }
}

}  // namespace game
