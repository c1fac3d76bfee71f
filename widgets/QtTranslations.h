#pragma once

namespace linotron {

// Gives Qt's own texts (the file dialog, the standard buttons, the fields' context menus, the
// reasons Qt gives for a failed file operation) in Russian, as every text of the program is:
// installs Qt's Russian translation, from the "translations" folder beside the program (where
// the Windows package brings it), else from Qt's own translations folder (Debian's
// qt6-translations-l10n). Once per application; the texts stay English when neither holds it.
// Returns whether the translation is installed.
bool LoadQtTranslations();

} // namespace linotron
