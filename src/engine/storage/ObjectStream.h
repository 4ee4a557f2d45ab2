#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/storage/ObjectGraph.h"

/// The binary object stream of the remoting format: a header, libraries, class records with their member types,
/// strings, arrays and references, and an end record. Any reader of that public format can parse what `Write` gives.
namespace dustline::ObjectStream {

struct ReadLimits {
    int depth = 32;  // of objects written in place inside each other
    std::size_t elementsPerByte =
        4;  // array elements, over the whole stream, per byte of input (runs of nulls are short)
    std::size_t extraElements = 256;
};

/// The stream of the graph, from its root. Raises an error for a graph that cannot be written: a primitive member
/// that holds another type, a reference out of the graph, two classes of one name with different members.
std::string Write(const ObjectGraph& graph);

/// Reads one graph. Only the classes in `expected` are built, and only in the shape given there; an entry of
/// `expected` with `readAs` set lets a stream use that former name for the class. A damaged or hostile
/// stream raises an error that says what is wrong and where; every length, reference and depth is checked against
/// the input before anything is made for it.
ObjectGraph Read(std::string_view bytes, const ClassList& expected, const ReadLimits& limits = {});

}  // namespace dustline::ObjectStream
