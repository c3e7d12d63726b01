#pragma once
// The three availability lamps of the web panel and the threads that feed
// them, one per film site, for the whole run.

#include <QObject>
#include <array>

class TDtStorage;

namespace cinedex {

class TFilmDetailEditor;
class TLedThread;

class SiteLamps : public QObject {
  Q_OBJECT
 public:
  // The threads are made now and send nothing before Start.
  SiteLamps(TFilmDetailEditor& editor, QObject* parent = nullptr);
  // Tells all three to stop before waiting for any, so closing stays quick.
  ~SiteLamps() override;

  // The hosts and the probe interval come from the catalogue's Options\Sites
  // (csfd, imdb, fdb; "lampinterval" in milliseconds, at most and by default 15000).
  void Start(const TDtStorage& store);

 private:
  std::array<TLedThread*, 3> threads_{};  // by source index
};

// The probe interval stored in the catalogue, within 100 to 15000 ms.
int LampInterval(const TDtStorage& store);

}  // namespace cinedex
