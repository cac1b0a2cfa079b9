// Tiling a page with tags (to be written).
