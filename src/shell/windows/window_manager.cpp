/*
 * Keeps the layer of modals over the scenes and decides what the back key does. Opening by name,
 * path or template ends in one method, which can refuse duplicates, places the new window at the
 * date gate's index and lists it until its destruction is reported back. The gates are reused and
 * get new callbacks each time. On the back key one modal is closed; with none showing, subscribers
 * are asked first, and then a table keyed by scene name picks where to go. `OnCreate` has to run
 * before a window is opened, since it makes the date gate.
 */
#include "shell/windows/window_manager.h"

#include <algorithm>

#include "catalogue/screen/library_manager.h"
#include "localisation/localized_text.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input.h"
#include "shell/constants.h"
#include "shell/gates/parental_gate_date.h"
#include "shell/gates/parental_gate_math.h"
#include "shell/screen_loader.h"
#include "shell/settings/named_entries.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/loading.h"
#include "shell/utils/screen.h"
#include "shell/windows/message.h"
#include "shell/windows/notices.h"

namespace zumi {
namespace {

constexpr const char* kWindowsFolder = "ZumiCore/Windows/";
constexpr const char* kMathGatePrefix = "ZumiCore/Windows/ParentalGateMath/ParentalGateMath_";
constexpr std::string_view kAskToQuit = "AndroidDialog";
constexpr float kBackSlideSeconds = 0.5f;

template <class T>
bool IsShowing(const Ref<T>& modal) {
  // A modal that has not been made yet, as the math gate before its first use, counts as not
  // showing.
  return modal && modal->GetNode().IsActiveSelf();
}

/// A gate lives through changes of language, and the date gate is made before any texts are loaded.
void RefreshTexts(const Node& gate) {
  // Setting a text's own key again makes it look the text up anew, in the language of the moment.
  for (const Ref<LocalizedText>& text : gate.GetComponentsInChildren<LocalizedText>(true)) text->SetKey(text->Key());
}

}  // namespace

REGISTER_COMPONENT(WindowManager)

void WindowManager::OnCreate() {
  // A second manager stops here, before it builds a gate of its own.
  if (!BecomeSingleInstance(instance)) return;

  const bool isLandscape = Utils::IsLandscape();
  const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  // In either orientation the reference is 1024 on the short side and 2048 on the long one, and
  // the match flips with it.
  scaler->SetReferenceResolution(isLandscape ? Vec2(2048, 1024) : Vec2(1024, 2048));
  scaler->SetMatch(isLandscape ? 1 : 0);

  const std::string path(isLandscape ? Constants::Resources::PARENTAL_GATE_LANDSCAPE
                                     : Constants::Resources::PARENTAL_GATE_PORTRAIT);
  _parentalGateDate = Instantiate<ParentalGateDate>(Utils::LoadFromResources<Template>(path), GetNode());
  // The gate marks where windows are inserted, so it starts in front of all other children in the
  // list.
  _parentalGateDate->GetNode().SetSiblingIndex(0);
  _parentalGateDate->GetNode().SetActive(false);
}

Ref<Window> WindowManager::OpenWindow(const std::string& windowName) {
  return OpenWindowFromPath(kWindowsFolder + windowName);
}

Ref<Window> WindowManager::OpenWindowFromPath(const std::string& path, bool allowMultipleOfTheSameType) {
  if (const TemplatePtr source = Template::Load(path))
    return OpenWindowFromTemplate(source, allowMultipleOfTheSameType);
  Log::Error("Window is null for path[{}]", path);
  return nullptr;
}

Ref<Window> WindowManager::OpenWindowFromTemplate(const TemplatePtr& source, bool allowMultipleOfTheSameType) {
  if (!source) {
    Log::Error("Window template is null");
    return nullptr;
  }
  // "ZumiCore/Windows/Message" gives "Message". Without a slash, `rfind` gives `npos`, which wraps
  // to 0 when 1 is added, so the whole path is the name.
  const std::string name = source->Path().substr(source->Path().rfind('/') + 1);
  // Only the last part of the path is compared, so templates of one name in different folders
  // exclude each other.
  if (!allowMultipleOfTheSameType && IsOpen(name)) return nullptr;

  const Ref<Node> node = Instantiate(source, GetNode());
  const Ref<Window> window = node->GetComponent<Window>();
  if (!window) {
    Log::Error("Template[{}] is not a window", source->Path());
    node->Destroy();
    return nullptr;
  }
  // `IsOpen` finds the window by this name, so it must equal the one tested above.
  node->SetName(name);
  // Taking the gate's index pushes the gate one further. With the gate at 0, the first window gets
  // 0 and the gate 1; the second gets 1 and the gate 2. Windows thus stay in opening order, all
  // before the gate.
  node->SetSiblingIndex(ParentalControlTransform()->SiblingIndex());
  // Listed before it is announced, so that subscribers to the opening already find it as the
  // newest window.
  _openWindows.push_back(window);
  window->OnWindowOpen();
  return window;
}

void WindowManager::OnWindowDestroyed(Ref<Window> window) { std::erase(_openWindows, window); }

bool WindowManager::IsOpen(const std::string& name) const {
  // Looks through the child nodes rather than the list. One that is being destroyed does not
  // count, so a window can be opened again right after it was closed.
  return std::ranges::any_of(GetNode().ChildList(),
                             [&](const auto& child) { return child->Name() == name && !child->IsBeingDestroyed(); });
}

Ref<Window> WindowManager::NewestWindow() const {
  // Searches from the back, where the latest opened window stands, and passes over those that are
  // on their way out.
  const auto newest = std::find_if(_openWindows.rbegin(), _openWindows.rend(), [](const Ref<Window>& window) {
    return window && !window->GetNode().IsBeingDestroyed();
  });
  return newest == _openWindows.rend() ? nullptr : *newest;
}

void WindowManager::OpenPerentalControlWithAction(Ref<Object> owner, std::function<void()> onRightAnswer,
                                                  std::function<void()> onWrongAnswer, bool useDate) {
  PlaySound(_prentelControlPopUpSoundName);
  GateAnswers answers{std::move(owner), std::move(onRightAnswer), std::move(onWrongAnswer)};
  if (useDate) {
    RefreshTexts(_parentalGateDate->GetNode());
    _parentalGateDate->Init(std::move(answers));
  } else {
    // The getter makes the gate on first use, which is why the member can be used directly on the
    // next line.
    RefreshTexts(GetParentalGateMath()->GetNode());
    _parentalGateMath->Init(std::move(answers));
  }
}

void WindowManager::OpenWindowWithPerentalControl(const std::string& windowName, bool useDate) {
  OpenWindowWithPerentalControlFromPath(kWindowsFolder + windowName, useDate);
}

void WindowManager::OpenWindowWithPerentalControlFromPath(const std::string& path, bool useDate) {
  // The path is captured by value because the window opens only after a right answer, long after
  // this call has returned. A wrong answer has no callback.
  OpenPerentalControlWithAction(
      this, [this, path] { OpenWindowFromPath(path); }, {}, useDate);
}

Ref<ParentalGateMath> WindowManager::GetParentalGateMath() {
  // Made on first use and then kept, so the orientation is read just once.
  if (!_parentalGateMath) {
    const std::string orientation = Utils::IsLandscape() ? "Landscape" : "Portrait";
    _parentalGateMath =
        Instantiate<ParentalGateMath>(Utils::LoadFromResources<Template>(kMathGatePrefix + orientation), GetNode());
    // Taking the click blocker's index leaves the blocker behind the gate in the child list.
    _parentalGateMath->GetNode().SetSiblingIndex(_clickBlocker->SiblingIndex());
  }
  return _parentalGateMath;
}

Ref<Node> WindowManager::ParentalControlTransform() const { return _parentalGateDate->GetNode(); }

void WindowManager::ShowMessage(const std::string& title, const std::string& text, const std::string& buttonText) {
  // Nothing comes back when a message is already open, too; the new texts are then dropped and the
  // error below is logged.
  if (const Ref<Message> message = OpenWindow(Constants::WindowsNames::Message).As<Message>()) {
    message->SetMessage(title, text, buttonText);
  } else {
    Log::Error("messageWindow is null!");
  }
}

void WindowManager::ShowErrorMessage(const std::string& text) {
  ShowMessage(Localized("error"), text, Localized("ok"));
}

void WindowManager::ShowSuccessMessage(const std::string& text) {
  ShowMessage(Localized("success"), text, Localized("ok"));
}

void WindowManager::OpenNotification(const std::string& massage) {
  PlaySound(_prentelControlPopUpSoundName);
  _notification->Show(massage);
}

void WindowManager::ShowAndroidDialog() { _androidDialog->ShowDialog(); }

void WindowManager::PlaySound(const std::string& soundName) {
  if (soundName.empty()) return;
  SoundManager::instance->Play(soundName, 1, 1, LibraryManager::IsSceneOpen() ? LibraryManager::SOUND_CHANNEL : 0);
}

void WindowManager::AddNameBackScene(const Name_Back_Scene& nameBackScene) {
  AddNamedEntries(_nameBackScene, nameBackScene, "back-key scene");
}

// The order decides what one press of the back key closes: the notification goes before the gates,
// and the gates before any window.
Ref<Component> WindowManager::GetActiveWindow() const {
  if (IsShowing(_notification)) return _notification;
  if (IsShowing(_parentalGateDate)) return _parentalGateDate;
  if (IsShowing(_parentalGateMath)) return _parentalGateMath;
  return NewestWindow();
}

void WindowManager::OnUpdate() {
  if (!Input::WasBackPressed() || !IsBackButtonEnable || ScreenLoader::instance->IsLoadingScreen()) return;
  // One press closes one modal at most, and then reaches neither the subscribers nor the scene
  // table.
  if (const Ref<Component> modal = GetActiveWindow()) return Close(modal);

  bool isUsedUp = false;
  OnBackButtonAction.Raise(isUsedUp);
  if (!isUsedUp) LeaveScene();
}

void WindowManager::Close(Ref<Component> modal) {
  // Each modal has its own way to close, so the kind is told by comparing with the members first;
  // what is left has to be a window.
  if (modal == _notification) {
    _notification->CloseWindow();
  } else if (modal == _parentalGateDate) {
    _parentalGateDate->OnTapClose();
  } else if (modal == _parentalGateMath) {
    _parentalGateMath->Hide(ParentalGateMath::kNoAnswer);
  } else if (const Ref<Window> window = modal.As<Window>()) {
    window->CloseWindow();
  } else {
    Log::Error("No case found for a window {}", modal->Description().name);
  }
}

void WindowManager::LeaveScene() {
  const auto entry = _nameBackScene.find(Scenes::Active()->Name());
  // A scene without an entry ignores the back key.
  if (entry == _nameBackScene.end()) return;

  const BackSceneLoadConfig& back = entry->second;
  // This entry names the quit dialog in place of a scene. On iOS it does nothing.
  if (back.backScene == kAskToQuit) {
    if (!Application::IsIOS()) ShowAndroidDialog();
  } else if (back.withAnimation) {
    ScreenLoader::instance->MoveToScene(back.backScene, ScreenTransitionDirection::Left, kBackSlideSeconds,
                                        ScreenTransition::Slide);
  } else {
    Scenes::Load(back.backScene);
  }
}

}  // namespace zumi
