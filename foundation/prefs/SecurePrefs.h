#pragma once
// The tamper-evident layout of ints and flags on the preference store, shared by the
// saved profile and the older preference facade (their files must read the same).
//
// - int: the value under the scrambled key, and the scrambled decimal text of the
//   value under the plain key. A value whose two halves disagree (edited by hand, or
//   only half written) reads as the default; so does an absent one, since the text
//   of 0 never scrambles to the empty text.
// - flag: the int 1 or 0 under the scrambled key only; any stored int other than 1
//   reads as false.
//
// This keeps out casual edits, nothing more: the scrambler is public and keyless.

#include <string>

namespace SecurePrefs {

void SetInt(const std::string& key, int value);
int GetInt(const std::string& key, int defaultValue);
void SetBool(const std::string& key, bool value);
bool GetBool(const std::string& key, bool defaultValue);

}  // namespace SecurePrefs
