#pragma once
#include <QString>
#include <optional>

// The checks of an article's three texts that the new-article window and the description
// editor share, with their messages (shown under the new-article window's title).
namespace DescriptionChecks {

inline const QString kTitle = QStringLiteral("Creación de Nuevo PLU");

enum class Field { Guide, ShortDesc, LongDesc };
struct Refusal {
  QString message;
  Field field;  // the field that gets the focus back
};

// A guide code of fewer than 3 characters, a short description left as "PLU ..." or a
// long description left as "Descripcion de PLU ...", in that order.
std::optional<Refusal> Check(const QString& guide, const QString& shortDesc, const QString& longDesc);

// The third guide letter should be the initial of the long description (the brand).
bool BrandInitialDiffers(const QString& guide, const QString& longDesc);
QString BrandInitialQuestion();
// The first two guide letters and the brand initial, in upper case.
QString CorrectedGuide(const QString& guide, const QString& longDesc);

}  // namespace DescriptionChecks
