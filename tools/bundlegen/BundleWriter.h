#pragma once

#include "TableWriter.h"

/// Writes every bundle file of both resolution sets into the folder; `labels` prints each quad's layer name on it.
bool writeBundle(const SourceData& data, const BundleGeometry& geometry, Raster& raster, const std::string& folder,
                 bool labels);
