#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The one form in which the app and the cloud service keep and compare e-mail addresses.
namespace zumi::EmailAddress {

/// In bytes, as the mail standards count.
constexpr std::size_t kLongest = 254;

/// Two spellings of the same text made one: canonically composed (NFC), every letter fully case-folded, so that `é`
/// typed as one character or as `e` and an accent, and `ΣΊΣΥΦΟΣ` and `σίσυφος`, come out the same.
std::string Fold(std::string_view text);

/// The address as it is written to: as typed, without white space at its ends, and composed. Folding may give what is
/// another mailbox to a mail server, or another domain (`ß` becomes `ss`).
std::string Composed(std::string_view typed);

/// The address as it is stored and compared: folded, without white space at its ends. Empty for what is no address:
/// one with no name before a single `@`, with white space inside, with a domain that lacks a dot
/// or has an empty label, or longer than `kLongest` once folded.
std::string Normal(std::string_view typed);

}  // namespace zumi::EmailAddress
