/*
 * Checks and sends two mail forms, feedback and contact. Submitting passes through
 * WhenCloudIsFree, then the fields are tested in turn, and the first that fails shows its error
 * and ends the attempt. ReportOutcome supplies the request's callback but also raises the click
 * blocker, so it must not be called before the tests have passed. The contact form also shows a
 * placeholder as its topic until one is chosen.
 */
#include "cloud/windows/forms.h"

#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localized_text.h"
#include "platform/core/text.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace zumi {
namespace {

constexpr Color kNoTopicColor{50 / 255.f, 50 / 255.f, 50 / 255.f, 128 / 255.f};

// Spaces alone count as blank, but the text itself is sent as typed, without trimming.
bool IsBlank(const InputField& field) { return Text::Trim(field.Text()).empty(); }

void ShowTextOfKey(Label& label, const std::string& key) { label.GetComponent<LocalizedText>()->SetKey(key); }

}  // namespace

REGISTER_COMPONENT(MailForm)
REGISTER_COMPONENT(Feedback)
REGISTER_COMPONENT(ContactUs)

std::function<void(const Response&)> MailForm::ReportOutcome(std::string successText) {
  return Awaiting([this, successText](const Response& reply) {
    // On failure the form stays open, so the message is not lost and can be sent again.
    reply.IsResultOk() ? CloseWithSuccess(successText) : ShowError(Localized("error_unknown"));
  });
}

void Feedback::OnSubmitButtonClick() {
  WhenCloudIsFree([this] { SendFeedback(); });
}

void Feedback::SendFeedback() {
  if (IsBlank(*_messageInputField)) return ShowError(Localized("feedback_empty"));
  if (IsBlank(*_nameInputField)) return ShowError(Localized("please_enter_name"));
  ZumiCloudManager::Instance->SendFeedbackEmail(_nameInputField->Text(), _emailInputField->Text(),
                                                _messageInputField->Text(), ReportOutcome(Localized("feedback_sent")));
}

void ContactUs::OnCreate() {
  MailForm::OnCreate();
  _topicDropdown->ShowOption = ShowTextOfKey;
  _topicDropdown->OnValueChanged.Subscribe(this, &ContactUs::OnTopicDropdownValueChange);
}

void ContactUs::OnStart() {
  Label& caption = *_topicDropdown->Caption();
  ShowTextOfKey(caption, "select_topic");
  // The colour has to be read before the next line overwrites it, for it returns with the first
  // choice of a topic.
  _originalTopicDropdownTextColor = caption.GetColor();
  caption.SetColor(kNoTopicColor);
}

void ContactUs::OnTopicDropdownValueChange(int) {
  // The exchange gives false on the first change and true on later ones, so the colour is restored
  // once.
  if (!std::exchange(_didUserChooseTopic, true)) _topicDropdown->Caption()->SetColor(_originalTopicDropdownTextColor);
}

void ContactUs::OnSubmitButtonClick() {
  WhenCloudIsFree([this] { SendContactUs(); });
}

void ContactUs::SendContactUs() {
  if (IsBlank(*_messageInputField)) return ShowError(Localized("contact_us_empty"));
  if (!User::IsValidEmail(_emailInputField->Text())) return ShowError(Localized("please_enter_valid_email"));
  if (IsBlank(*_nameInputField)) return ShowError(Localized("please_enter_name"));
  // A negative value means that no topic is chosen, and it would be out of range for at() below.
  if (_topicDropdown->Value() < 0) return ShowError(Localized("please_choose_topic"));
  ZumiCloudManager::Instance->SendContactUsEmail(_nameInputField->Text(), _emailInputField->Text(),
                                                 Localized(_topicDropdown->Options().at(_topicDropdown->Value())),
                                                 _messageInputField->Text(),
                                                 ReportOutcome(Localized("contact_us_sent")));
}

}  // namespace zumi
