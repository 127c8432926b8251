// The description the desk starts with: a lot as a clerk copied it, one call mistaken.
export const EXAMPLE = `Title: Lot 7, Block C, Mill Road
Beginning at an iron pin on the south side of Mill Road; thence N 12°15' E 310.50 feet
along the road to a stone; thence S 18°40'30" E 5 chains 20 links along the line of Smith
to a stake; thence S 7°05' W 198.75 feet to a white oak; thence S 62°50' W 150.00 feet to
a stake in the fence; thence N 87°13'43" W 247.75 feet to the point of beginning.
`;
