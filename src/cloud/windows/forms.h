#pragma once

#include "cloud/windows/cloud_window.h"

namespace zumi {

class Dropdown;

/// A message from a parent to the maker.
class MailForm : public CloudWindow {
 protected:
  /// The callback for the request: it closes the form and shows `successText`, or shows an error.
  std::function<void(const Response&)> ReportOutcome(std::string successText);

  Ref<InputField> _nameInputField;
  Ref<InputField> _emailInputField;
  Ref<InputField> _messageInputField;

  DESCRIBE(MailForm, CloudWindow, _nameInputField, _emailInputField, _messageInputField)
};

class Feedback : public MailForm {
 public:
  void OnSubmitButtonClick();

 private:
  void SendFeedback();

  DESCRIBE(Feedback, MailForm, OnSubmitButtonClick)
};

class ContactUs : public MailForm {
 public:
  void OnSubmitButtonClick();

 private:
  void OnCreate() override;
  void OnStart() override;
  void SendContactUs();
  void OnTopicDropdownValueChange(int value);

  Ref<Dropdown> _topicDropdown;
  bool _didUserChooseTopic = false;
  Color _originalTopicDropdownTextColor;

  DESCRIBE(ContactUs, MailForm, _topicDropdown, OnSubmitButtonClick)
};

}  // namespace zumi
