/*
 * Collects error lines from the log and shows the newest of them in a panel across the top of the
 * screen. The log sink only formats a line and queues it under the mutex; EndFrame takes the queue
 * over, trims the list and rewrites the text, so scene objects are touched from the frame loop
 * alone. The panel is built when the first error is shown.
 */
#include "app/ErrorScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace varnhold_app {
namespace {

constexpr int kFontSize = 18;        // canvas units
constexpr float kMargin = 24;        // canvas units around the text
constexpr float kPanelHeight = 260;  // canvas units, at the top of the screen

// Both anchors sit on the parent's top edge, one at each end, so the width follows the parent and
// the height is the one given.
engine::UiRect& StretchAcross(engine::SceneObject& object, float height) {
  auto& rect = object.AddComponent<engine::UiRect>();
  rect.SetAnchorFrom({0, 1});
  rect.SetAnchorTo({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchorOffset({0, 0});
  rect.SetSizeAdjust({0, height});
  return rect;
}

}  // namespace

ErrorScreen::ErrorScreen(engine::World& world) : world_(world) {
  sinkId_ = engine::Log::AddSink([this](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error) {
      std::lock_guard lock(mutex_);
      arrived_.push_back(engine::Log::Format(line));
    }
  });
}

ErrorScreen::~ErrorScreen() {
  engine::Log::RemoveSink(sinkId_);
}

void ErrorScreen::EndFrame() {
  {
    // The lock covers just the hand-over. An error logged while Show() builds the panel could
    // re-enter the sink, and one thread cannot lock a std::mutex twice.
    std::lock_guard lock(mutex_);
    if (arrived_.empty()) {
      return;
    }
    shown_.insert(shown_.end(), arrived_.begin(), arrived_.end());
    arrived_.clear();
  }
  if (shown_.size() > kShownLines) {
    // Drops the oldest: with 8 kept, 11 lines lose their first 3.
    shown_.erase(shown_.begin(), shown_.end() - static_cast<std::ptrdiff_t>(kShownLines));
  }
  Show();
}

void ErrorScreen::Show() {
  engine::Text& message = message_ ? *message_ : CreatePanel();
  std::string text = "Something went wrong; the game goes on (the log has every line):";
  for (const std::string& line : shown_) {
    text += "\n" + line;
  }
  message.SetText(std::move(text));
}

engine::Text& ErrorScreen::CreatePanel() {
  engine::SceneObject& canvas = world_.activeScene().CreateObject("Error Screen");
  world_.KeepAcrossScenes(canvas);
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  canvas.AddComponent<engine::CanvasScaling>();
  canvas.AddComponent<engine::UiRect>();

  engine::SceneObject& panel = world_.activeScene().CreateObject("Panel");
  panel.transform().SetParent(&canvas.transform(), false);
  StretchAcross(panel, kPanelHeight);
  auto& backdrop = panel.AddComponent<engine::Image>();
  backdrop.SetColor({0.35f, 0.02f, 0.02f, 0.9f});
  backdrop.SetTakesPointer(false);

  engine::SceneObject& label = world_.activeScene().CreateObject("Message");
  label.transform().SetParent(&panel.transform(), false);
  engine::UiRect& area = StretchAcross(label, kPanelHeight - 2 * kMargin);
  area.SetAnchorOffset({0, -kMargin});
  // The negative width takes 24 units off each side; the height is 260 - 48 = 212.
  area.SetSizeAdjust({-2 * kMargin, kPanelHeight - 2 * kMargin});
  auto& text = label.AddComponent<engine::Text>();
  text.SetFontSize(kFontSize);
  text.SetAlignment(engine::TextAlign::TopLeft);
  text.SetColor({1, 1, 1, 1});
  text.SetTakesPointer(false);
  message_ = engine::Ref<engine::Text>(&text);
  return text;
}

}  // namespace varnhold_app
