#pragma once
// Compact text of a tree for assertions: section name, ":" text, and its
// children in braces; values as name=value. Example: a{x=1,b:abc,c{y=q}}

#include "XmlDsq4.h"

#include <string>

inline std::string DumpTree(const TDtNode* n) {
  if (!n) return "";
  std::string s = n->NameStr();
  if (n->IsValueNode()) return s + "=" + n->ValueStr();
  if (n->HasValue()) s += ":" + n->ValueStr();
  if (n->FirstChild()) {
    s += "{";
    for (TDtNode* c : n->Children()) s += DumpTree(c) + (c->Next ? "," : "");
    s += "}";
  }
  return s;
}
