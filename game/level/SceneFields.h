#pragma once
// A level script's scene fields, each declared once: a list macro names them,
// SCENE_FIELDS declares them as handles and registers them for the template.
//
//   #define LEVEL10_SCENE(FIELD, OPTIONAL)  (one entry a line, each line ending in a backslash)
//     FIELD(engine::Image, img_police)
//     OPTIONAL(engine::Node, cloud2)
//   class Level10 : public LevelBase { ... SCENE_FIELDS(Level10, LEVEL10_SCENE) };
//   registration: Define<Level10>(...).With(&Level10::AddSceneFields<>)...
//
// A FIELD must be set by the level's template (the content linter fails one
// left unset), so the script may use it without a guard; an OPTIONAL one may
// stay empty and every use must allow for that. The registration is a
// template so that the field types need only be complete where it is used.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#define CLOSECALL_SCENE_MEMBER(Type, name) engine::Handle<Type> name;
#define CLOSECALL_SCENE_REQUIRED(Type, name) builder.RequiredField(#name, &Self::name);
#define CLOSECALL_SCENE_OPTIONAL(Type, name) builder.Field(#name, &Self::name);

#define SCENE_FIELDS(Class, LIST)                            \
  LIST(CLOSECALL_SCENE_MEMBER, CLOSECALL_SCENE_MEMBER)       \
  template <class Builder = engine::TypeBuilder<Class>>      \
  static void AddSceneFields(Builder& builder) {             \
    using Self = Class;                                      \
    LIST(CLOSECALL_SCENE_REQUIRED, CLOSECALL_SCENE_OPTIONAL) \
  }
