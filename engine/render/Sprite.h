#pragma once
// A picture from a bundle. The encoded bytes stay compressed until the first
// draw (or the first pixel read) decodes them; the size is read from the
// file header without decoding.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
 public:
  // nullptr (and one log line) when the bytes are not a readable PNG/JPEG header.
  static std::shared_ptr<Sprite> FromEncoded(std::string name, std::vector<uint8_t> bytes, Vec2 pivot = {0.5f, 0.5f});
  const std::string& Name() const { return m_name; }
  Vec2 Size() const { return m_size; }  // pixels = UI units at native size
  Vec2 Pivot() const { return m_pivot; }
  bool IsDecoded() const;
  ~Sprite();

  // Renderer-private state (decoded surface, uploaded textures).
  struct Impl;
  Impl& GetImpl() const { return *m_impl; }

 private:
  Sprite() = default;
  std::string m_name;
  Vec2 m_size, m_pivot{0.5f, 0.5f};
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
