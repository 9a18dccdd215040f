/*
 * Builds an animation clip from JSON and checks it on the way, so that a clip from Read has a
 * positive duration, curve keys in rising order and events that name an operation. Read takes the
 * duration first, because ReadCurve and ReadEvent check their times against it. Problems are
 * reported through the ReadContext, where Step objects mark the place being read. The code after a
 * Fail or FailAt relies on that call not returning.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/StrictJsonObject.h"

namespace engine {
namespace {

CurveTarget ReadTarget(const StrictJsonObject& curve) {
  // Equal answers mean that both keys are there or neither is, and both cases are refused.
  if (curve.Has("path") == curve.Has("humanBone")) {
    curve.context().Fail("exactly one of \"path\" (object names below the animator) or \"humanBone\"");
  }
  CurveTarget target;
  if (curve.Has("path")) {
    target.path = curve.Required<std::string>("path", "");
  } else {
    target.humanBone = curve.Required<HumanoidBone>("humanBone", "");
  }
  return target;
}

// Appends to times and values in step, so the two end up equally long and entry i of one belongs
// to entry i of the other. The caller passes both in empty, since the order check looks at the
// last time already stored.
template <class Value>
void ReadKeys(const StrictJsonObject& curve, float duration, std::vector<float>& times,
              std::vector<Value>& values) {
  ReadContext& context = curve.context();
  const Json& keys = curve.Raw("keys");
  // Stays in scope to the end of the function, so a failure below is placed under "keys"; keyStep
  // adds the index of the key for one pass of the loop.
  ReadContext::Step keysStep(context, "keys");
  if (!keys.is_array() || keys.empty()) {
    context.Fail("a non-empty array of keys {\"time\": seconds, \"value\": ...}");
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ReadContext::Step keyStep(context, i);
    const StrictJsonObject key(keys[i], context, {"time", "value"}, "a key");
    const float time = key.Required<float>("time", "seconds from the clip's start");
    // Both ends are allowed, equal times are not. In a clip of 2 seconds the times 0, 0.5, 2 pass,
    // while 0, 0.5, 0.5 fail at the third key and 2.1 fails as too late. No two neighbouring keys
    // therefore have a span of zero between them.
    if (time < 0 || time > duration || (!times.empty() && time <= times.back())) {
      key.FailAt("time", "a time within 0.." + std::to_string(duration) + " s, later than the key before");
    }
    times.push_back(time);
    values.push_back(key.Required<Value>("value", "the key's value"));
  }
}

BoneCurve ReadCurve(const Json& value, ReadContext& context, float duration) {
  const StrictJsonObject curve(value, context, {"path", "humanBone", "property", "interpolation", "keys"},
                               "a curve");
  CurveTarget target = ReadTarget(curve);
  const auto property = curve.Required<CurveProperty>("property", "Position or Rotation");
  const auto interpolation = curve.Optional<CurveInterpolation>("interpolation", CurveInterpolation::Linear);
  // Checked before ReadKeys, which fetches the array with Raw and expects it to be there.
  if (!curve.Has("keys")) {
    context.Fail("a \"keys\" key: the curve's keyframes");
  }
  std::vector<float> times;
  // The property decides the type of the key values: three-part vectors for Position, quaternions
  // for everything else. A further CurveProperty would need its own branch, or its keys would be
  // read as rotations.
  if (property == CurveProperty::Position) {
    std::vector<Vector3> positions;
    ReadKeys(curve, duration, times, positions);
    return BoneCurve::Positions(std::move(target), interpolation, std::move(times), std::move(positions));
  }
  std::vector<Quaternion> rotations;
  ReadKeys(curve, duration, times, rotations);
  return BoneCurve::Rotations(std::move(target), interpolation, std::move(times), std::move(rotations));
}

// Reads one timed call of an operation with at most one argument. Unlike curve keys, events may
// share a time and stand in any order, since the clip's constructor sorts them.
AnimationEvent ReadEvent(const Json& value, ReadContext& context, float duration) {
  const StrictJsonObject object(
      value, context, {"time", "operation", "int", "float", "string", "object", "asset"}, "an event");
  AnimationEvent event;
  event.time = object.Required<float>("time", "seconds from the clip's start");
  if (event.time < 0 || event.time > duration) {
    object.FailAt("time", "a time within 0.." + std::to_string(duration) + " s");
  }
  event.operation = object.Required<std::string>("operation", "the name of the operation to call");
  if (event.operation.empty()) {
    object.FailAt("operation", "the name of an operation, not an empty string");
  }
  // Counts the arguments found instead of stopping at the first, so an event with both "int" and
  // "float" reaches 2 and is refused below. With none, event.argument keeps its initial value.
  int arguments = 0;
  if (object.Has("int")) {
    event.argument = ArgumentKind::Int;
    event.intParameter = object.Required<int>("int", "");
    ++arguments;
  }
  if (object.Has("float")) {
    event.argument = ArgumentKind::Float;
    event.floatParameter = object.Required<float>("float", "");
    ++arguments;
  }
  // These three kinds share stringParameter, so only event.argument tells a plain string from an
  // object or an asset.
  const std::pair<const char*, ArgumentKind> textual[] = {
      {"string", ArgumentKind::String}, {"object", ArgumentKind::Object}, {"asset", ArgumentKind::Asset}};
  for (const auto& [key, kind] : textual) {
    if (object.Has(key)) {
      event.argument = kind;
      event.stringParameter = object.Required<std::string>(key, "");
      ++arguments;
    }
  }
  if (arguments > 1) {
    context.Fail("at most one argument: \"int\", \"float\", \"string\", \"object\" or \"asset\"");
  }
  return event;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float duration, std::vector<BoneCurve> curves,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)), duration_(duration), curves_(std::move(curves)), events_(std::move(events)) {
  // Stable, so two events at 0.5 seconds keep the order in which they were given. Sorting here
  // also covers clips built without Read, though their duration and times are not checked.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const Json& value, ReadContext& context,
                                                   std::string name) {
  const StrictJsonObject clip(value, context, {"duration", "curves", "events"}, "a clip");
  const float duration = clip.Required<float>("duration", "the clip's length in seconds, > 0");
  // Written as a negation so that a duration that is not a number is refused as well; a test for
  // <= 0 would let it through.
  if (!(duration > 0)) {
    clip.FailAt("duration", "a length in seconds greater than 0");
  }
  std::vector<BoneCurve> curves;
  std::vector<AnimationEvent> events;
  // Shared walk over the two optional arrays. A missing key leaves its list empty, so a clip with
  // only a duration is valid; a key that holds anything but an array fails. The steps for the key
  // and the index are in place before readItem runs, so errors inside an item carry both.
  const auto readArray = [&](const char* key, auto readItem) {
    if (!clip.Has(key)) {
      return;
    }
    ReadContext::Step step(context, key);
    const Json& items = clip.Raw(key);
    if (!items.is_array()) {
      context.Fail("an array");
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      ReadContext::Step itemStep(context, i);
      readItem(items[i]);
    }
  };
  readArray("curves", [&](const Json& item) { curves.push_back(ReadCurve(item, context, duration)); });
  readArray("events", [&](const Json& item) { events.push_back(ReadEvent(item, context, duration)); });
  // The name comes from the caller; the JSON has no key for it.
  return std::make_shared<AnimationClip>(std::move(name), duration, std::move(curves), std::move(events));
}

}  // namespace engine
