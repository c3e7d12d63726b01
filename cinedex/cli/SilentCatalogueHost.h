#pragma once
// Reads the catalogue and tells nothing to anyone: the command reports.

#include "CatalogueDatabase.h"

class SilentCatalogueHost : public CatalogueHost {
 public:
  void ApplyMainSettings(TDtStorage&) override {}
  void StoreMainSettings(TDtStorage&) override {}
  void SaveLookupLists(TDtStorage&) override {}
  void ShowCatalogueMessage(const CatalogueMessage&) override {}
};
