#pragma once
#include <QString>

class QComboBox;

namespace MODULE1 {

// Fills `box` with receipt texts proposed for an article (each at most M1.ShortDescLen
// characters) from its long description and the first word of its category's name, and
// selects the one at the position of setting DescCortaPref (the first when there is no
// such position). `longDesc` becomes its first ShortDescLen characters in upper case and
// a blank; `categoryName` its first word.
void SuggestShortDesc(QString& longDesc, QString& categoryName, QComboBox& box);

}  // namespace MODULE1
