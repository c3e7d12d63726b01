#pragma once
// What the find dialog needs from the main window, which owns the tree, the
// film list and the lookup lists.

#include <QIcon>
#include <QStringList>
#include <string>

struct TDtNode;

class FindingHost {
 public:
  enum class Lookup { Languages, Directors, Genres, Actors };

  virtual ~FindingHost() = default;
  virtual QStringList LookupEntries(Lookup list) const = 0;
  // The media names as the tree shows them, in tree order.
  virtual QStringList MediaNames() const = 0;
  // The tree's icon for a medium type; a null icon for an unknown type.
  virtual QIcon MediumIcon(const std::string& type) const = 0;
  // Shows `film` (a live film of the catalogue) in the main window: its
  // medium in the tree, the film in the list.
  virtual void LocateFilm(TDtNode* film) = 0;
};
