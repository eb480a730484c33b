// The native hosts' XML reader: pugixml.
#pragma once

#include <memory>

#include "engine/platform/xml_reader.hpp"

namespace sb {

std::unique_ptr<XmlReader> makePugiXmlReader();

}  // namespace sb
