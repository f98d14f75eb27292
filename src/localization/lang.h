/*
 * Gives all languages one read interface over a key-to-text map. A derived class differs from its
 * siblings only in what its constructor puts in the map, so code can hold any of them as a Lang
 * and call texts().
 */
#pragma once
// A language table: text key -> text, filled once by the language's constructor and read-only
// afterwards. Every table holds the same keys.
#include <map>
#include <string>

namespace lumora {

class Lang {
 public:
  // Virtual so that deleting a language object through a Lang pointer runs the derived destructor
  // correctly.
  virtual ~Lang() = default;
  // Returns a reference, not a copy, so it is valid only while this object lives. The map is
  // const: operator[] will not compile on it, at() throws for an unknown key and find() returns
  // end().
  const std::map<std::string, std::string>& texts() const { return lang; }

 protected:
  // Protected so that derived constructors can fill it while outside code gets only the const
  // view.
  std::map<std::string, std::string> lang;
};

class English : public Lang {
 public:
  English();
};
class French : public Lang {
 public:
  French();
};
class Bulgarian : public Lang {
 public:
  Bulgarian();
};
class Czech : public Lang {
 public:
  Czech();
};
class Danish : public Lang {
 public:
  Danish();
};
class Dutch : public Lang {
 public:
  Dutch();
};
class Estonian : public Lang {
 public:
  Estonian();
};
class German : public Lang {
 public:
  German();
};
class Icelandic : public Lang {
 public:
  Icelandic();
};
class Indonesian : public Lang {
 public:
  Indonesian();
};
// Adds no data of its own; the constructor's definition supplies the Italian table.
class Italian : public Lang {
 public:
  Italian();
};
class Latvian : public Lang {
 public:
  Latvian();
};
class Lithuanian : public Lang {
 public:
  Lithuanian();
};
class Polish : public Lang {
 public:
  Polish();
};
class Portuguese : public Lang {
 public:
  Portuguese();
};
class Romanian : public Lang {
 public:
  Romanian();
};
class Russian : public Lang {
 public:
  Russian();
};
class Slovak : public Lang {
 public:
  Slovak();
};
class Spanish : public Lang {
 public:
  Spanish();
};
class Swedish : public Lang {
 public:
  Swedish();
};
class Turkish : public Lang {
 public:
  Turkish();
};
class Vietnamese : public Lang {
 public:
  Vietnamese();
};
class Hungarian : public Lang {
 public:
  Hungarian();
};

}  // namespace lumora
