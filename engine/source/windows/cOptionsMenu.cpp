/*
 * Keeps the options window and the configuration in step. Open reads the configuration into the
 * checkboxes and sliders, slider changes write volumes back as fractions, and the two checkboxes
 * rewrite the video keys and reset the device. Help, back and close reach the owner as events.
 * When a parent is given, the constructor binds everything first and only then adds the window to
 * the scene.
 */
#include "source/windows/cOptionsMenu.h"

#include <algorithm>
#include <charconv>

#include "source/core/PropertyText.h"
#include "source/core/cConfig.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "sources/win32/cWin32Application.h"

namespace {

const char* const kSound = "window_options/sound";
const char* const kMusic = "window_options/music";
const char* const kFullScreen = "window_options/fullscreen";
const char* const kLowQuality = "window_options/low_quality";

const char* const kSoundKey = "sound_volume";
const char* const kMusicKey = "music_volume";
const char* const kWindowKey = "video.window";
const char* const kWidthKey = "video.width";
const char* const kHeightKey = "video.height";

constexpr int kLowWidth = 800;
constexpr int kLowHeight = 600;
constexpr float kVolumeStep = 10.0f;

int ConfigInt(const char* key) {
  int value = 0;
  // The value starts at 0, so a key the parser leaves unfilled reads as 0.
  ParsePropertyText(GetConfig()->Get(key), value);
  return value;
}

// Only exactly 800 by 600 counts as low quality; 1024 by 768 or any other size does not.
bool IsLowQualityConfigured() { return ConfigInt(kWidthKey) == kLowWidth && ConfigInt(kHeightKey) == kLowHeight; }

// Read with double precision: a stored 0.53 read as a float gives 52.999996 percent, which the
// slider would cut to 52, so every open would lower the volume.
double ReadNumber(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  while (first != text.data() + text.size() && (*first == ' ' || *first == '\t')) ++first;
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

// The window would not fit the desktop, or the configuration asks for full screen.
bool WantsFullScreen() { return !GetGraphics()->WindowFitsDesktop() || !ParseBool(GetConfig()->Get(kWindowKey)); }

}  // namespace

cOptionsMenu::cOptionsMenu(const std::string& sceneName, cGameObject* parent) : cModalWindow(kObjectName, nullptr) {
  mOnBackToMainMenu = &RegisterEvent("back_to_mmenu");
  mOnHelp = &RegisterEvent("help");
  mOnClose = &RegisterEvent("close");
  // The parent is not passed to the base here: the window is added under the scene lock only at
  // the end, so the scene never holds a window that is still being bound.
  LoadScene(sceneName);
  ModelAnimation().SetLoop("working", true);
  // When the window cannot fit the desktop, WantsFullScreen is always true, so the checkbox is
  // disabled rather than offering a choice.
  if (!GetGraphics()->WindowFitsDesktop()) {
    if (cGameObject* fullScreen = FindChildByPath(kFullScreen)) fullScreen->SetEnabled(false);
  }
  SetCallback(kSound, "on_change", MakeDelegate(this, &cOptionsMenu::OnSoundChange));
  SetCallback(kMusic, "on_change", MakeDelegate(this, &cOptionsMenu::OnMusicChange));
  SetCallback(kFullScreen, "on_click", MakeDelegate(this, &cOptionsMenu::OnFullScreen));
  SetCallback("window_options/help", "on_click", MakeDelegate(this, &cOptionsMenu::OnHelp));
  SetCallback("window_options/to_main_menu", "on_click", MakeDelegate(this, &cOptionsMenu::OnToMainMenu));
  SetCallback(kLowQuality, "on_click", MakeDelegate(this, &cOptionsMenu::OnLowQuality));
  SetCallback("window_options/close", "on_click", MakeDelegate(this, &cOptionsMenu::OnClose));
  // The plus and minus buttons of both sliders share one pair of handlers, because MoveSlider
  // finds its slider as the button's parent.
  SetCallback("window_options/sound/plus", "on_click", MakeDelegate(this, &cOptionsMenu::OnPlus));
  SetCallback("window_options/sound/minus", "on_click", MakeDelegate(this, &cOptionsMenu::OnMinus));
  SetCallback("window_options/music/plus", "on_click", MakeDelegate(this, &cOptionsMenu::OnPlus));
  SetCallback("window_options/music/minus", "on_click", MakeDelegate(this, &cOptionsMenu::OnMinus));
  if (parent != nullptr) {
    cGameScene* scene = GetGameScene();
    cAutoLock lock(scene->Lock());
    scene->AddObject(this, parent);
  }
}

// The click sound releases its resource through the resource manager as it goes.
cOptionsMenu::~cOptionsMenu() = default;

std::string cOptionsMenu::FormatVolume(float value) { return FormatPropertyText(value); }

void cOptionsMenu::Open() {
  cModalWindow::Open();
  const bool full = WantsFullScreen();
  if (cGameObject* fullScreen = FindChildByPath(kFullScreen)) {
    fullScreen->LoadDeferred();
    fullScreen->SetString("checked", FormatPropertyText(full));
  }
  if (cGameObject* lowQuality = FindChildByPath(kLowQuality)) {
    const std::string low = FormatPropertyText(IsLowQualityConfigured());
    if (lowQuality->GetString("checked") != low) lowQuality->SetString("checked", low);
  }
  ShowVolume(kMusic, kMusicKey);
  ShowVolume(kSound, kSoundKey);
  // This runs after the base Open, so whatever that does to the world matrix, the depth is set
  // last.
  PlaceAtDepth();
}

// The slider reads the percent up to its decimal point and reports it through "on_change".
void cOptionsMenu::ShowVolume(const char* sliderPath, const char* key) {
  cGameObject* slider = FindChildByPath(sliderPath);
  if (slider == nullptr) return;
  // Example: a stored "0.53" reads as the double 0.53, times 100 is 53.0, and the slider gets 53.
  const double percent = ReadNumber(GetConfig()->Get(key)) * 100;
  slider->SetString("cur", FormatPropertyText(static_cast<float>(percent)));
}

void cOptionsMenu::PlaceAtDepth() {
  D3DXMATRIX world = GetWorldMatrix();
  // _43 is the z translation of the row-major D3DX matrix, so only the depth changes and x and y
  // stay.
  world._43 = kDepth;
  SetWorldMatrix(world);
}

void cOptionsMenu::PlayClickSound() {
  if (mClickSound) GetSoundSet()->Play(mClickSound, false, 0);
}

void cOptionsMenu::OnSoundChange(cGameObject* slider) {
  // Example: a slider at 53 writes 53 / 100 = 0.53 under the sound key.
  GetConfig()->Set(kSoundKey, FormatVolume(static_cast<float>(ReadNumber(slider->GetString("cur"))) / 100));
}

void cOptionsMenu::OnMusicChange(cGameObject* slider) {
  GetConfig()->Set(kMusicKey, FormatVolume(static_cast<float>(ReadNumber(slider->GetString("cur"))) / 100));
}

void cOptionsMenu::OnPlus(cGameObject* button) { MoveSlider(button, kVolumeStep); }

void cOptionsMenu::OnMinus(cGameObject* button) { MoveSlider(button, -kVolumeStep); }

void cOptionsMenu::MoveSlider(cGameObject* button, float step) {
  PlayClickSound();
  cGameObject* slider = button != nullptr ? button->GetParent() : nullptr;
  if (slider == nullptr) return;
  // Example: 95 + 10 = 105 is clamped to 100, and 5 - 10 = -5 is clamped to 0.
  const float value = std::clamp(static_cast<float>(ReadNumber(slider->GetString("cur"))) + step, 0.0f, 100.0f);
  slider->SetString("cur", FormatPropertyText(value));
}

void cOptionsMenu::OnFullScreen(cGameObject* checkbox) {
  PlayClickSound();
  const bool windowed = ParseBool(GetConfig()->Get(kWindowKey));
  const bool full = ParseBool(checkbox->GetString("checked"));
  // Example: the configuration says windowed "true" and the box is now checked, so full is true
  // and windowed != !full; the key becomes false and the device is reset. A checkbox that already
  // matches the configuration causes no reset.
  if (windowed == !full) return;
  GetConfig()->Set(kWindowKey, FormatPropertyText(!full));
  cDirectXGraphics* graphics = GetGraphics();
  graphics->ResetDevice(graphics->GetConfiguredMode());
}

void cOptionsMenu::OnLowQuality(cGameObject* checkbox) {
  PlayClickSound();
  const bool low = ParseBool(checkbox->GetString("checked"));
  // The device is reset only when the checkbox disagrees with the stored size.
  if (IsLowQualityConfigured() == low) return;
  SwitchQuality(low);
}

// A window hidden here is shown again even when the reset ends in full screen.
void cOptionsMenu::SwitchQuality(bool low) {
  cDirectXGraphics* graphics = GetGraphics();
  graphics->SetTextureQuality(!low);
  // The application window is hidden during the reset only when the current mode is windowed.
  const bool hide = graphics->GetCurrentMode().windowed;
  if (hide) GetApplication()->ShowWindow(false);
  // Turning low quality off always writes 1024 by 768, whatever size was stored before.
  GetConfig()->Set(kWidthKey, FormatPropertyText(low ? kLowWidth : 1024));
  GetConfig()->Set(kHeightKey, FormatPropertyText(low ? kLowHeight : 768));
  graphics->ResetDevice(graphics->GetConfiguredMode());
  // Low quality also switches the cursor manager to system cursors.
  GetCursorManager()->SetSystemCursors(low);
  if (hide) GetApplication()->ShowWindow(true);
}

void cOptionsMenu::OnHelp(cGameObject*) {
  PlayClickSound();
  Fire(*mOnHelp);
}

void cOptionsMenu::OnToMainMenu(cGameObject*) {
  PlayClickSound();
  Fire(*mOnBackToMainMenu);
}

void cOptionsMenu::OnClose(cGameObject*) {
  PlayClickSound();
  // Close takes the window off the modal stack first, so the "close" handler runs with input
  // already back with the windows below.
  Close();
  Fire(*mOnClose);
}
