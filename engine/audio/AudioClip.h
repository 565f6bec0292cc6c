#pragma once
// A sound from a bundle (WAV or OGG bytes), decoded by the audio backend on
// first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // nullptr (and one log line) when the bytes are not a WAV or OGG stream.
  static std::shared_ptr<AudioClip> FromEncoded(std::string name, std::vector<uint8_t> bytes);
  const std::string& Name() const { return m_name; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  ~AudioClip();

  struct Impl;  // backend-private decoded state
  Impl* GetImpl() const { return m_impl.get(); }
  void SetImpl(std::unique_ptr<Impl> impl);

 private:
  AudioClip() = default;
  std::string m_name;
  std::vector<uint8_t> m_bytes;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
