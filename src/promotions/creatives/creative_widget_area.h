#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/scene/component.h"

namespace zumi {

class CreativeModel;
class CreativeWidgetBase;

/// A place in a corner of a screen for the widget of one creative.
class CreativeWidgetArea : public Component {
 public:
  enum class Type { BottomLeft, TopLeft, TopRight, BottomRight };
  DESCRIBE_NESTED_ENUM(Type, BottomLeft, TopLeft, TopRight, BottomRight)
  /// A corner, and which of its places: 1 or 2.
  using Key = std::pair<Type, int>;

  /// Of two areas with one key, the newer.
  static Ref<CreativeWidgetArea> Find(const Key& key);

  void CreateWidget(const std::shared_ptr<CreativeModel>& creativeModel);
  bool HasWidget() const;
  void SetExistingWidget(Ref<CreativeWidgetBase> widget);
  /// Forgets its widget, and gives it.
  Ref<CreativeWidgetBase> PopWidget() { return std::exchange(_widget, nullptr); }
  void OnWidgetDestroy(const CreativeWidgetBase& widget);

 private:
  void OnCreate() override;

  static inline std::map<Key, Ref<CreativeWidgetArea>> Areas;

  Type _type = Type::BottomLeft;
  int _order = 1;
  Ref<CreativeWidgetBase> _widget;

  DESCRIBE(CreativeWidgetArea, Component, _type, _order)
};

}  // namespace zumi
