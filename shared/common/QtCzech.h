#pragma once
// The interface is Czech: Qt's own texts (Yes/No buttons, file dialogs,
// context menus of edits) follow it, and follow a language chosen later.

class QCoreApplication;
class QString;

// Loads Qt's Czech translations when the system has them; the programs stay
// usable (with Qt's English texts) when it does not.
void InstallCzechQtTranslations(QCoreApplication& app);

// Qt's own texts in `language` ("cs", "en", "de" ...), replacing those loaded
// before. English is Qt's built-in text; a language the system has no
// translations for falls back to it. Returns false in that case.
bool InstallQtTranslations(QCoreApplication& app, const QString& language);
