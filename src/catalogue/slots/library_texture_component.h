#pragma once

#include <string>

#include "catalogue/slots/picture_slot.h"

namespace zumi {

/// A remote picture on the catalogue screen. It is in memory only while it is in view, or has just been.
class LibraryTextureComponent : public PictureSlot {
 public:
  /// The first picture waits until the slot is in view; a later one loads at once.
  void SetTexture(const std::string& textureUrl);
  /// For a reused slot: forgets the last picture, even when there is no new one, and loads at once.
  void ReplaceTexture(const std::string& textureUrl);
  /// The list has been laid out, so that being in view has a meaning.
  void OnItemReady();

  void LoadTextureIfNeeded();
  void ReleaseTextureIfNeeded();

 private:
  void OnCreate() override;
  void OnDestroy() override { ReleaseTextureIfNeeded(); }

  /// Undoes a fade out, so that the next picture shows.
  void ResetAppearanceIfNeeded();
  void ReleaseTexture();
  void OnCullStateChanged(bool isCulled);
  Routine ReleaseUnlessSeenAgain();

  std::string _textureUrl;
  std::string _textureName;
  bool _didLoadTexture = false;
  bool _isItemReady = false;
  RoutineHandle _invisibleCheckHandle;

  DESCRIBE(LibraryTextureComponent, PictureSlot)
};

}  // namespace zumi
