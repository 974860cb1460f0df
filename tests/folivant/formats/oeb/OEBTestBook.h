#ifndef OEBTESTBOOK_H
#define OEBTESTBOOK_H

#include <string>
#include <utility>
#include <vector>

// Pieces of small OPF packages and their content documents.
std::string oebTestPackage(const std::string &metadata, const std::string &manifest,
                           const std::string &spine, const std::string &guide = "");
std::string oebTestDocument(const std::string &body);

#endif // OEBTESTBOOK_H
