#pragma once
// The interface is Czech: Qt's own texts (Yes/No buttons, file dialogs,
// context menus of edits) follow it.

class QCoreApplication;

// Loads Qt's Czech translations when the system has them; the programs stay
// usable (with Qt's English texts) when it does not.
void InstallCzechQtTranslations(QCoreApplication& app);
