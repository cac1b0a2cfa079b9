// The arithmetic of tag sizes (to be written).
