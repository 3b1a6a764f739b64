#pragma once

#include "TableWriter.h"

/// Writes every bundle file of both resolution sets into the folder.
bool writeBundle(const SourceData& data, const BundleGeometry& geometry, Raster& raster, const std::string& folder);
