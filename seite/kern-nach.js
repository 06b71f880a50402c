return BrivanoKern;
};
if (typeof module === "object" && module.exports) {
    module.exports = brivanoKern;
}
