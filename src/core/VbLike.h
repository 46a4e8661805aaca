#pragma once
#include <QString>
#include <QStringView>
#include <vector>

// The platform's pattern operator, as the till's searches use it: "*" any run of
// characters (none included), "?" any one character, "#" one digit 0-9, and a set in
// square brackets one character of the set ("[aeiou]", ranges "[a-z]", "[!0-9]" any
// character outside). Letters compare without regard to case, while an accented letter
// stays apart from its plain one. A "[" that is never closed stands for itself, so that
// whatever a user types is a valid pattern.
namespace Vb {

struct LikeToken;

// A pattern read once, for testing many texts against it.
class LikePattern {
 public:
  explicit LikePattern(const QString& pattern);
  ~LikePattern();
  LikePattern(const LikePattern&);
  LikePattern& operator=(const LikePattern&);

  bool Matches(QStringView text) const;

 private:
  std::vector<LikeToken> tokens_;
};

bool Like(const QString& text, const QString& pattern);

}  // namespace Vb
