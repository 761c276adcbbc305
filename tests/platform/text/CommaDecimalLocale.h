#pragma once
// Puts the whole process under a comma-decimal, full-stop-grouping number culture
// for one scope: the C++ global locale always (a numpunct facet), and the C locale
// as well when de_DE.UTF-8 is installed. Number text must read and write the same
// under it as under the classic locale.

#include <clocale>
#include <locale>
#include <string>

namespace engine::testing {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale()
      : previousCpp_(std::locale::global(std::locale(std::locale::classic(), new Punct))) {
    const char* current = std::setlocale(LC_ALL, nullptr);
    previousC_ = current ? current : "C";
    cLocaleSet_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                  std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    std::locale::global(previousCpp_);
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // Whether the C library's own number functions follow the comma culture too.
  bool CLocaleSet() const { return cLocaleSet_; }

 private:
  struct Punct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::locale previousCpp_;
  std::string previousC_;
  bool cLocaleSet_ = false;
};

}  // namespace engine::testing
